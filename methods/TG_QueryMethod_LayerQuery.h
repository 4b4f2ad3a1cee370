#pragma once
// One operation of a layer query run over the result objects of an executed object query and
// stored in the project database as an execution: a "QLQ_EXECUTE" row, the result descriptions
// in "QLQ_RESDESC", one "QLQ_LAYER" row per classified layer and a project definition item of
// kind "QLQEXEC" whose name is the execution id. The execution row, its descriptions and the
// project definition item are written in one transaction, so no result row is ever left
// without its execution; the result rows of the objects in transactions of whole objects, a
// batch committed after a number of objects or a time (CommitEveryObjects,
// CommitEveryMilliseconds), its rows written by one insert. A failure rolls the open batch
// back and keeps the batches committed before it; Cancel ends the run between two objects and
// commits the open batch (every object in it is whole). A run ended by Cancel or by a failure
// marks its execution as possibly out of date (bit 1 of OP_OPT). The objects for which the
// operation failed go into a group, their names prefixed by the reason.

#include <QString>
#include <QtGlobal>

#include "queries/TG_SVQ_Execute.h"

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_PrjDefItems;
class TGClass_SVQ_LayerQuery;

// Bit 0 of OP_OPT: the layer query was built in memory and has no definition file; bit 1: the
// run did not reach every object, so its result may be out of date.
inline constexpr qint32 QLQExecOpt_InMemory = 1;
inline constexpr qint32 QLQExecOpt_Incomplete = 2;

class TGClass_QueryMethod_LayerQuery {
 public:
  // A batch of result rows is committed once it holds this many objects (0: no count) or once
  // this many milliseconds of the clock of base/Clock.h passed since its first object
  // (0: no time), whichever comes first, and at the end of the run.
  int CommitEveryObjects = 50;
  int CommitEveryMilliseconds = 500;
  // The layer tables of the objects read by one statement for ReadObjectsAtOnce objects of a
  // type and project at a time, where the result is the same as the loaded object's (a
  // classification without groundwater conditions or text macros of the object, over a plain
  // layer table; other objects are loaded), and the rows of a batch written by one prepared
  // insert; false: every object loaded and its rows written table by table, each by its own
  // statement.
  bool SetPaths = true;
  int ReadObjectsAtOnce = 250;

  // The number of objects that failed. AExecutionID is the QLQ_ID of the new execution, 0 until
  // one is written (also when the database lacks one of the system structures).
  int Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery, const QString& APrjDefsPool,
              TGClass_PrjDefItems& APrjDefItems, TGClass_SVQ_LayerQuery& ASVQ_LayerQuery, TSVQ_Operation AKind,
              qint32 AOperationID, TGClass_GQQuery& AResultGroup, const QString& AComment, qint32 AOpt,
              quint32& AExecutionID);
};
