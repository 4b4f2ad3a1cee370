/*
 * Ties the frame families together through tables of rows. Registration passes a family's rows to
 * the frame registry and the help, and lookup by name goes through the same kind of tables family
 * by family. A row holds functions instead of classes, so a class is fetched when its row is used.
 */
#include "frames/queries/DataTypeFrames.h"

#include "frames/queries/DataTypeFramesTable.h"
#include "help/QuarloHelpControls.h"

void RegisterDataTypeFrameRows(TQuarloFrameClasses& Registry, const TDataTypeFrameRow* Rows, qsizetype Count) {
  for (qsizetype i = 0; i < Count; ++i) {
    const TDataTypeFrameRow& row = Rows[i];
    // A row without a key class skips the registry but still reaches the help below.
    if (row.KeyClass) Registry.RegisterClass(row.KeyClass(), row.FrameClass());
    RegisterHelpFrame(QString::fromLatin1(row.Name), row.FrameClass());
  }
}

TQ3PropertyFrameClass FindDataTypeFrameRow(const TDataTypeFrameRow* Rows, qsizetype Count, const QString& Name) {
  // The comparison is case-sensitive, and the first row with the name wins.
  for (qsizetype i = 0; i < Count; ++i)
    if (Name == QLatin1String(Rows[i].Name)) return Rows[i].FrameClass();
  return nullptr;
}

void RegisterDataTypeFrames(TQuarloFrameClasses& Registry) {
  RegisterMesValueFrames(Registry);
  RegisterSystemDataFrames(Registry);
  RegisterLayerQueryFrames(Registry);
  RegisterDataTypeSystemFrames(Registry);
  RegisterPublicationFrames(Registry);
  RegisterGraphicFrameParamFrames(Registry);
}

TQ3PropertyFrameClass DataTypeFrameClassByName(const QString& FrameClassName) {
  qsizetype count = 0;
  // Each row function overwrites count, so a table must be searched before the next one is
  // fetched. A new family needs its own step here as well as a call in RegisterDataTypeFrames.
  const TDataTypeFrameRow* rows = MesValueFrameRows(count);
  if (TQ3PropertyFrameClass frame = FindDataTypeFrameRow(rows, count, FrameClassName)) return frame;
  rows = SystemDataFrameRows(count);
  if (TQ3PropertyFrameClass frame = FindDataTypeFrameRow(rows, count, FrameClassName)) return frame;
  rows = LayerQueryFrameRows(count);
  if (TQ3PropertyFrameClass frame = FindDataTypeFrameRow(rows, count, FrameClassName)) return frame;
  rows = DataTypeSystemFrameRows(count);
  if (TQ3PropertyFrameClass frame = FindDataTypeFrameRow(rows, count, FrameClassName)) return frame;
  rows = PublicationFrameRows(count);
  if (TQ3PropertyFrameClass frame = FindDataTypeFrameRow(rows, count, FrameClassName)) return frame;
  rows = GraphicFrameParamFrameRows(count);
  return FindDataTypeFrameRow(rows, count, FrameClassName);
}
