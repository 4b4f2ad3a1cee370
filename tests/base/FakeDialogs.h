#pragma once
// A scripted dialog service: records every request and answers from queues.
#include <QList>
#include <QUrl>
#include <deque>
#include <functional>

#include "base/Quarlo.Dialogs.h"

class TFakeDialogs : public IQuarloDialogs {
 public:
  TFakeDialogs() { SetQuarloDialogs(this); }
  ~TFakeDialogs() override { SetQuarloDialogs(nullptr); }

  int MessageDlg(const TMessageDlgRequest& request) override {
    Messages.append(request);
    if (MessageAnswers.empty()) return request.DefaultResult();
    const int answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
  }
  QPoint CurrentActiveCenter() override { return Center; }
  bool SaveFileName(TFileDialogRequest& request) override { return AnswerFile(request, SaveRequests); }
  bool OpenFileName(TFileDialogRequest& request) override { return AnswerFile(request, OpenRequests); }
  bool SelectFolder(TFolderDialogRequest& request) override {
    if (OnFileDialog) OnFileDialog();
    FolderRequests.append(request);
    if (FileAnswers.empty()) return false;
    const QString answer = FileAnswers.front();
    FileAnswers.pop_front();
    if (answer.isNull()) return false;
    request.Folder = answer;
    return true;
  }
  void OpenUrl(const QUrl& url) override { Opened.append(url); }
  QWindow* MainWindow() override { return nullptr; }
  QWindow* ModalWindow() override { return nullptr; }

  QPoint Center{400, 300};
  std::deque<int> MessageAnswers;
  // Runs as a file or folder dialog opens; a test makes the dialog fail by raising in it.
  std::function<void()> OnFileDialog;
  // File and folder answers in order; a null text cancels.
  std::deque<QString> FileAnswers;
  QList<TMessageDlgRequest> Messages;
  QList<TFileDialogRequest> SaveRequests, OpenRequests;
  QList<TFolderDialogRequest> FolderRequests;
  QList<QUrl> Opened;

 private:
  bool AnswerFile(TFileDialogRequest& request, QList<TFileDialogRequest>& log) {
    if (OnFileDialog) OnFileDialog();
    log.append(request);
    if (FileAnswers.empty()) return false;
    const QString answer = FileAnswers.front();
    FileAnswers.pop_front();
    if (answer.isNull()) return false;
    request.FileName = answer;
    return true;
  }
};
