#pragma once
// A table of frames filled from the stored forms of their objects: each object (looked up when
// its turn comes, since loading a form renews the children) gets the stored form of its class
// where the fixtures hold one, its frame is found through the element registry and by name,
// filled, pictured, and must have written and posted nothing.
#include <functional>
#include <vector>

#include "ElementFrameTestSupport.h"

namespace element_frames_test {

struct TStoredFormCase {
  std::function<TG_Quarlo*()> Object;
  const char* Class;
  const char* Frame;
};

inline void ExpectStoredFormsWriteNothing(TG_Quarlo& Root, const std::vector<TStoredFormCase>& Cases,
                                          TFrameHost& Host) {
  for (const TStoredFormCase& c : Cases) {
    const QString form = QuarloFixturesFolder() + QStringLiteral("/forms/") + QLatin1String(c.Class);
    if (QFile::exists(form + QStringLiteral("/object.bin"))) LoadFormFixture(*c.Object(), QLatin1String(c.Class));
    TG_Quarlo* object = c.Object();
    const QByteArray before = Root.SaveQuarloClassToBytes();
    TQuarloFrameClasses classes;
    RegisterElementFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(object, nullptr);
    ASSERT_NE(cls, nullptr) << c.Frame;
    EXPECT_EQ(cls, ElementFrameClassByName(QLatin1String(c.Frame))) << c.Frame;
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    frame->SetPropertyClassObject(object, &Host.Handler);
    frame->SetupEdits();
    EXPECT_EQ(Root.SaveQuarloClassToBytes(), before) << c.Frame;
    EXPECT_TRUE(Host.Codes().isEmpty()) << c.Frame;
    frame->resize(frame->findChild<QWidget*>(QStringLiteral("FramePanel"))->size());
    EXPECT_FALSE(SaveTestPicture(*frame, QLatin1String(c.Frame)).isEmpty()) << c.Frame;
  }
}

}  // namespace element_frames_test
