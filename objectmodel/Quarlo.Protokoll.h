#pragma once
// The text protocol that a long operation (import, conversion, check) fills as it works and
// then saves to a text file or hands to the user interface to be shown. A plain object owned
// by the operation that makes it.

#include <QString>
#include <memory>

#include "base/StringList.h"

class TPTO_Protokoll {
 public:
  TPTO_Protokoll();
  TPTO_Protokoll(const TPTO_Protokoll&) = delete;
  TPTO_Protokoll& operator=(const TPTO_Protokoll&) = delete;

  QString SaveName;
  bool ConvCRLF = false;  // the line breaks inside the lines are CR LF already
  TStringList& Lines() const { return *FProtokolllist; }

  void Add(const QString& AEntry);
  void Add(int ResourceID);  // the message text of that number
  void AddEmptyLine();
  void AddEmptyLines(int N);
  // LineChar as often as the last line has characters, at most 50 times; with no line yet,
  // an empty line.
  void AddUnderline(QChar LineChar);
  void AddUnderEmptyLine(QChar LineChar);
  void AddList(const TStringList& AList, const QString& ABanner);
  void AddListDown(const TStringList& AList, const QString& ABanner);
  void InsertWithUnderline(int AInsertPos, QChar ALineChar, const QString& AEntry,
                           bool AWithEmptyLine);
  void InserList(int AInsertPos, const TStringList& AList);
  void Clear();
  void SetSaveName(const QString& ASaveName) { SaveName = ASaveName; }
  int GetCount() const { return FProtokolllist->Count(); }
  // Once per filling: every LF inside a line becomes CR LF.
  void ChangeCRLF();
  // The lines in the system code page, each ended by CR LF; 1709 when the file cannot be
  // written (an existing file stays as it was).
  void SaveToFile();
  // Hands the lines to the user-interface bridge's protocol display; nothing without one.
  void Show(const QString& ACaption, const QString& AComment);

 private:
  std::unique_ptr<TStringList> FProtokolllist;
};
