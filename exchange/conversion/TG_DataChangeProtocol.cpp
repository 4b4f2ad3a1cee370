/*
 * Adds to and resets five pairs of list and count by computed property number, so dcpDelete (3)
 * reaches 7 and 8; both methods depend on the declaration keeping that numbering.
 */
#include "exchange/conversion/TG_DataChangeProtocol.h"

void TGClass_DataChangeProtocol::AddParameter(int ADcpType, const QString& AParameter) {
  if (ADcpType < dcpAdd || ADcpType > dcpError) return;
  const int listIdent = 2 * ADcpType + 1;
  const QString list = GetPVString(listIdent);
  SetPVString(listIdent, list.isEmpty() ? AParameter : list + u';' + AParameter);
  SetPVInt16(listIdent + 1, qint16(quint16(GetPVInt16(listIdent + 1)) + 1u));
}

void TGClass_DataChangeProtocol::Reset() {
  for (int t = dcpAdd; t <= dcpError; ++t) {
    SetPVString(2 * t + 1, QString());
    SetPVInt16(2 * t + 2, 0);
  }
}
