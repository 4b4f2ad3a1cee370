#include "objectmodel/Quarlo.Protokoll.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.UIBridge.h"

namespace {

constexpr int kMaxUnderline = 50;

QString Underline(QChar c, qsizetype length) {
  return QString(std::min<qsizetype>(length, kMaxUnderline), c);
}

}  // namespace

TPTO_Protokoll::TPTO_Protokoll() : FProtokolllist(std::make_unique<TStringList>()) {}

void TPTO_Protokoll::Add(const QString& AEntry) { FProtokolllist->Add(AEntry); }
void TPTO_Protokoll::Add(int ResourceID) { FProtokolllist->Add(BaseResStr(ResourceID)); }
void TPTO_Protokoll::AddEmptyLine() { FProtokolllist->Add(QString()); }

void TPTO_Protokoll::AddEmptyLines(int N) {
  for (int i = 0; i < N; ++i) AddEmptyLine();
}

void TPTO_Protokoll::AddUnderline(QChar LineChar) {
  const int n = FProtokolllist->Count();
  FProtokolllist->Add(n == 0 ? QString() : Underline(LineChar, (*FProtokolllist)[n - 1].size()));
}

void TPTO_Protokoll::AddUnderEmptyLine(QChar LineChar) {
  AddUnderline(LineChar);
  AddEmptyLine();
}

void TPTO_Protokoll::AddList(const TStringList& AList, const QString& ABanner) {
  for (int i = 0; i < AList.Count(); ++i) FProtokolllist->Add(ABanner + AList[i]);
}

void TPTO_Protokoll::AddListDown(const TStringList& AList, const QString& ABanner) {
  for (int i = AList.Count() - 1; i >= 0; --i) FProtokolllist->Add(ABanner + AList[i]);
}

void TPTO_Protokoll::InsertWithUnderline(int AInsertPos, QChar ALineChar, const QString& AEntry,
                                         bool AWithEmptyLine) {
  FProtokolllist->Insert(AInsertPos, AEntry);
  FProtokolllist->Insert(AInsertPos + 1, Underline(ALineChar, AEntry.size()));
  if (AWithEmptyLine) FProtokolllist->Insert(AInsertPos + 2, QString());
}

void TPTO_Protokoll::InserList(int AInsertPos, const TStringList& AList) {
  for (int i = 0; i < AList.Count(); ++i) FProtokolllist->Insert(AInsertPos + i, AList[i]);
}

void TPTO_Protokoll::Clear() {
  FProtokolllist->Clear();
  ConvCRLF = false;
}

void TPTO_Protokoll::ChangeCRLF() {
  if (ConvCRLF) return;
  for (int i = 0; i < FProtokolllist->Count(); ++i) {
    const QString& line = (*FProtokolllist)[i];
    if (!line.contains(u'\n')) continue;
    QString converted;
    converted.reserve(line.size() + 8);
    for (qsizetype k = 0; k < line.size(); ++k) {
      if (line[k] == u'\n' && (k == 0 || line[k - 1] != u'\r')) converted += u'\r';
      converted += line[k];
    }
    FProtokolllist->SetStrings(i, converted);
  }
  ConvCRLF = true;
}

void TPTO_Protokoll::SaveToFile() {
  ChangeCRLF();
  FProtokolllist->SaveToFile(SaveName, TTextFileEncoding::SystemCodePage);
}

void TPTO_Protokoll::Show(const QString& ACaption, const QString& AComment) {
  ChangeCRLF();
  if (const TUIOnShowProtokoll& show = QuarloUIBridge().UIOnShowProtokoll())
    show(*FProtokolllist, ACaption, AComment);
}
