#include "controller/FRM_ServiceFrameKit.h"

#include <QLineEdit>

#include "objectmodel/TG_StringResources.h"
#include "base/Quarlo.IOUtils.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

QString FrameCaption(quint16 ID) { return ResStrColon(ID); }

TQuarloLabel* FrameLabel(QWidget* Parent, const QString& Text, int Left, int Top, int Width) {
  auto* label = new TQuarloLabel(Parent);
  label->setText(Text);
  label->setGeometry(Left, Top, Width, 18);
  return label;
}

TPathPropertyBinding::TPathPropertyBinding(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent,
                                           quint16 ChangeCode)
    : TPropertyBinding(Frame, Edit, PropertyIdent, ChangeCode), FEdit(Edit) {
  QObject::connect(Edit, &QLineEdit::textEdited, Frame, [this] { UserEdited(); });
}

void TPathPropertyBinding::Load(TG_Quarlo* Object) {
  FEdit->setText(Object->GetPVPathString(FPropertyIdent));
  FEdit->setToolTip(Object->GetPVString(FPropertyIdent));
}

void TPathPropertyBinding::Store(TG_Quarlo* Object) {
  Object->SetPVPathString(FPropertyIdent, FEdit->text());
  FEdit->setToolTip(Object->GetPVString(FPropertyIdent));
}

TPropertyBinding* BindPath(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode) {
  return Frame->AddBinding(std::make_unique<TPathPropertyBinding>(Frame, Edit, PropertyIdent, ChangeCode));
}

void ConnectFolderButton(TQuarloButtonEdit* Edit, quint16 CaptionID) {
  Edit->SetButtonGlyph(btglyph_3Dots);
  Edit->OnButtonClick = [Edit, CaptionID](QWidget*) {
    QString folder = Edit->text();
    if (!SelectFolderDialogDefault(FrameCaption(CaptionID), folder, QString())) return;
    Edit->setText(folder);
    emit Edit->textEdited(folder);
  };
}

void ConnectOpenFileButton(TQuarloButtonEdit* Edit, const QString& Filter) {
  Edit->SetButtonGlyph(btglyph_3Dots);
  Edit->OnButtonClick = [Edit, Filter](QWidget*) {
    QString file = Edit->text();
    if (!OpenFileDialog(Filter, file, QString())) return;
    Edit->setText(file);
    emit Edit->textEdited(file);
  };
}
