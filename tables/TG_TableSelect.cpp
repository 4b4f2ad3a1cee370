// Subsets of a table: the records that satisfy a selection, kept in place or lent to another
// table, the records of chosen measuring points, and the private copy of a table that a
// calculation works on.
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"

void TGClass_Table::MakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker) {
  TableData()->MakeSelection(GetTableStructure()->FieldDefs(), ASelection, AMultiJoker, ASingleJoker);
}

void TGClass_Table::TryMakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker) {
  if (ASelection.isEmpty()) return;
  try {
    MakeSelection(ASelection, AMultiJoker, ASingleJoker);
  } catch (const std::exception&) {
    // A selection that cannot be evaluated leaves the table as the failed attempt left it.
  }
}

void TGClass_Table::GetSelection(const QString& ASelection, TGClass_Table* ADstTable, QChar AMultiJoker,
                                 QChar ASingleJoker) {
  if (ASelection.isEmpty() || RecordCount() == 0 || !ADstTable || ADstTable == this) return;
  TGClass_TableData* source = TableData();
  TGClass_TableData* destination = ADstTable->TableData();
  // Rows lent earlier go back to their lender; rows the destination owns are freed.
  destination->ClearRecords();
  IQuarloProgress* progress = GAction;
  if (progress) progress->Start(QX_MakeQuery, RecordCount() + 1, qxaOpt_AllowCancel);
  QString reduced;
  try {
    if (ASelection.startsWith(QLatin1String("%FIRST"), Qt::CaseInsensitive) ||
        ASelection.startsWith(QLatin1String("%LAST"), Qt::CaseInsensitive)) {
      const int index = source->CalculateFirstLastRecordIndex(ASelection);
      if (index >= 0 && index < RecordCount()) destination->AddLentRecord(GetRecord(index));
    } else {
      TSelectionOperands operands;
      const QString prepared =
          PrepareSelection(GetTableStructure()->FieldDefs(), quardft_Text, ASelection, operands);
      const int count = RecordCount();
      for (int i = 0; i < count; ++i) {
        // The record's index (from 0) and the record count.
        if (progress) progress->SetActionTxtInc(ResStrFmt(QX_DataRecordOf, {i, count}));
        if (ActionCancelRequested) break;
        bool incomplete = false;
        if (EvaluatePreparedSelection(prepared, operands, GetRecord(i), QString(), reduced, false, false, incomplete,
                                      AMultiJoker, ASingleJoker, true))
          destination->AddLentRecord(GetRecord(i));
      }
    }
  } catch (...) {
    if (progress) progress->Stop();
    QString text = ResStr(QX_LogicalConditionError) + QStringLiteral(":\n\n") + ASelection;
    if (!reduced.isEmpty()) text += QStringLiteral("\n\n") + ResStr(QX_ReducedTo) + QStringLiteral(":\n\n") + reduced;
    throw EQuarloError::CreateStr(text);
  }
  if (progress) progress->Stop();
}

void TGClass_Table::RemoveRecordsNotInINVIDList(const QStringList* AINVIDList, const QString& ALocationINVID) {
  if (!AINVIDList) return;
  const quint16 type = GetTableStructure()->TableType();
  if (type == 1) {
    if (!AINVIDList->contains(ALocationINVID)) ClearRecords();
    return;
  }
  if (type != 8 && type != 9) return;
  const int field = FindFieldIndex(QStringLiteral("INVID"));
  for (int i = RecordCount() - 1; i >= 0; --i)
    if (!AINVIDList->contains(GetRecord(i)->GetValue(field))) DeleteRecord(i);
}

void TGClass_Table::PrepareDataForCalulation(TGClass_Table* ASourceTable, const QStringList* AINVIDList,
                                             const QString& ALocationINVID, const QStringList& ASelectors) {
  if (!ASourceTable || ASourceTable == this) return;
  // A link borrowed earlier is given back first.
  if (FCalculationSource) {
    FCalculationSource->FCalculationCopies.removeAll(this);
    ReleaseCalculationOwner();
  }
  TableData()->ClearRecords();  // lent rows go back before the copy replaces the rows
  AssignClass(ASourceTable);
  // The source's owner as our owner link, without being one of its items: a structure the
  // owner provides is found as for the source. The source releases the link when it is
  // freed; in debug builds each use checks that the link still is the source's owner.
  if (ASourceTable->ParentQuarlo && !ParentQuarlo) {
    ParentQuarlo = ASourceTable->ParentQuarlo;
    FCalculationSource = ASourceTable;
    ASourceTable->FCalculationCopies.append(this);
  }
  if (AINVIDList) RemoveRecordsNotInINVIDList(AINVIDList, ALocationINVID);
  for (const QString& selector : ASelectors) TryMakeSelection(selector, u'%', u'_');
}

void TGClass_Table::PrepareDataForCalulation(TGClass_Table* ASourceTable, const QStringList& ASelectors) {
  PrepareDataForCalulation(ASourceTable, nullptr, QString(), ASelectors);
}
