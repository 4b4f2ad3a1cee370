#pragma once
// The installation's own list of named paper sizes: one object for the process, created and
// read from "PAPERSIZES.SYS" in the system library folder at core start (when the file
// exists), written back whenever a graphic adds its sizes, freed at core stop.

#include <QPoint>
#include <QString>

#include "graphics/pages/TG_PaperSizes.h"
#include "objectmodel/Quarlo.Streams.h"

class TGClass_SystemPaperSizes : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_SystemPaperSizes, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, PaperSizes, TGClass_PaperSizes))
 public:
  // "Quarlo-SystemPaperSizes" 1.0, old stream class identifier 0.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Appends a copy of every graphic-only size of APaperSizes (no duplicate check), then
  // writes the whole list to the file, also when nothing was added. The file is written
  // to a temporary file and renamed into place: a failed write leaves the old file, and the
  // list in memory as it was (the write raises).
  void AddGraphicToUser(const TGClass_PaperSizes* APaperSizes);
  // Writes the list to FileName.
  void SaveToFile(const QString& FileName);
  // The name of the built-in size of that size in either orientation (the last that
  // matches), else the text of message 2893. Only the built-in sizes are searched.
  static QString FindNameBySize(double AXinMM, double AYinMM);

  // The file this list was read from or is written to.
  QString FileName;

 protected:
  TGClass_SystemPaperSizes() = default;
};

// Two page sizes agree as single-precision reals within max(min(|a|, |b|) * 1e-4, 1e-4);
// IgnoreOrientation compares both with the smaller side first.
bool SamePaperSize(QPoint P1, QPoint P2, bool IgnoreOrientation);

inline constexpr const char* SystemPaperSizesFileName = "PAPERSIZES.SYS";

// The process's instance (see base/ProcessState.h); nullptr outside the core start.
TGClass_SystemPaperSizes* SystemPaperSizes();
// Creates the instance and reads "PAPERSIZES.SYS" of ASyslibFolder into it when the file
// exists (a missing file stands for an empty list). A damaged file raises EQuarloError.
TGClass_SystemPaperSizes* LoadSystemPaperSizes(const QString& ASyslibFolder);
void FreeSystemPaperSizes();
