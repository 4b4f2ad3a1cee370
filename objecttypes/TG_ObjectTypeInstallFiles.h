#pragma once
// The set of system library files that installing or removing an object type rewrites, and
// the check state of the catalogue's tree nodes.

#include <QString>
#include <QStringList>

class TGClass_QuarloTreeNode;

// Renames AStagingFolder + each name of ANames onto AFolder + that name, together: every
// name is resolved inside AFolder and every staged file and target checked before the first
// rename; the previous files become "<name>.BAK"; a failed rename puts the previous set back
// and raises 1709. A missing staged file raises 3692, a target that is no plain file 1709,
// both before anything is renamed.
void CommitSystemLibraryFileSet(const QString& AFolder, const QString& AStagingFolder, const QStringList& ANames);

// 1 checked, 2 unchecked, 4 disabled (0: none).
void SetCatalogueNodeState(TGClass_QuarloTreeNode* ANode, qint32 AState);
qint32 CatalogueNodeState(const TGClass_QuarloTreeNode* ANode);
