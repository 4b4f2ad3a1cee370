#pragma once
// The sign portions of one layer record: one portion per dictionary code of the layer with
// its sign settings, its number and its share, in descending order of the number. Made for
// one record, filled by AddAnteil and freed after use; nothing here is persistent.
#include <QString>
#include <vector>

#include "base/SignRecords.h"

class TWBO_GA {
 public:
  TWBO_GA(const QString& ASignCode, const QString& ASignRepl, const QString& ASignDExt, const QString& ASignLong,
          qint32 AIntensity, bool AUseCommaSeparator, quint8 AOriZahl, quint8 ASignProz, quint8 ARelWide,
          quint8 ARelStart, qint32 ASignNo1, qint32 ASignNo2, quint32 ASignC, quint32 ABackC)
      : SignCode(ASignCode), SignRepl(ASignRepl), SignDExt(ASignDExt), SignLong(ASignLong), Intensity(AIntensity),
        UseCommaSeparator(AUseCommaSeparator), OriZahl(AOriZahl), SignProz(ASignProz), RelWide(ARelWide),
        RelStart(ARelStart), SignNo1(ASignNo1), SignNo2(ASignNo2), SignC(ASignC), BackC(ABackC) {}

  QString SignCode;
  QString SignRepl;   // the norm text of the code definition
  QString SignDExt;   // the norm extension of the number
  QString SignLong;   // the long text without comment
  qint32 Intensity;   // 10-14 main components, below 10 secondary, above 14 left out of the norm text
  bool UseCommaSeparator;
  quint8 OriZahl;     // orders the portions, higher first
  quint8 SignProz;    // the share in percent
  quint8 RelWide;
  quint8 RelStart;
  qint32 SignNo1;
  qint32 SignNo2;
  quint32 SignC;
  quint32 BackC;      // 0xFFFFFF is white

  void ToLegendSign(TLegendSign& ALegendSign) const;
  void ToSubSign(TCodeSignRef& ASubSign) const;
};

class TWBO_GAnteile {
 public:
  // The portions in list order, held in the list itself (a cleared list keeps its room, so a
  // list filled again for the next record allocates no portion).
  std::vector<TWBO_GA> Anteile;

  int Count() const { return int(Anteile.size()); }
  const TWBO_GA& At(int Index) const { return Anteile.at(size_t(Index)); }
  // Adds a portion, or raises the number and share of an equal one (same code, same two sign
  // numbers) that has a smaller number; an empty portion (intensity 0, or intensity 10 without
  // signs, black sign colour and white background) adds nothing.
  void AddAnteil(const QString& ASignCode, const QString& ASignRepl, const QString& ASignDExt, const QString& ASignLong,
                 qint32 AIntensity, bool AUseCommaSeparator, quint8 AOriZahl, quint8 ASignProz, quint8 ARelWide,
                 quint8 ARelStart, qint32 ASignNo1, qint32 ASignNo2, quint32 ASignC, quint32 ABackC);
};
