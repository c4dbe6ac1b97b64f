// A shown view over a small tape, driven by real mouse and key events, for
// the tests of in-place editing.
#pragma once

#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "seams/NumberClipboard.h"
#include "support/ViewTestSupport.h"
#include "ui/view/VorlenView.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace view_test {

class EditingFixture {
protected:
    EditingFixture() {
        m_previousHandler = SetMessageBoxHandler(
            [this](const std::string& text, unsigned, const std::string& copyText) {
                messages.push_back(text);
                copies.push_back(copyText);
                return IDOK;
            });
        m_previousClip = SetNumberClipboard(&clip);
    }
    ~EditingFixture() {
        view.reset();
        SetNumberClipboard(m_previousClip);
        SetMessageBoxHandler(m_previousHandler);
    }

    // Shows the tape of these matrices (oldest first) in a 640 x 480 view.
    void ShowTape(const std::vector<const char*>& matrices) {
        for (const char* text : matrices)
            doc.AppendMatrix(M(text), Normal, 0);
        doc.SetModifiedFlag(false);
        view = std::make_unique<CVorlenView>(doc);
        view->OnInitialUpdate();
        view->resize(640, 480);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        Paint();
    }

    // Paints now.
    void Paint() {
        QCoreApplication::processEvents();
        view->viewport()->repaint();
    }

    const Elem& E(int m, int e) const {
        return doc.m_matrices[static_cast<std::size_t>(m)].elems[static_cast<std::size_t>(e)];
    }
    // Where the view's layout places element e of matrix m.
    const ElemBox& Box(int m, int e) const { return *view->Layout().Box(m, e); }
    // The window point at (dx, dy) from the centre of element e of matrix m.
    QPoint At(int m, int e, int dx = 0, int dy = 0) const {
        return QPoint(Box(m, e).x + dx, Box(m, e).y + dy) - view->GetDeviceScrollPosition();
    }

    QWidget* Surface() const { return view->viewport(); }
    void Press(QPoint p) { QTest::mousePress(Surface(), Qt::LeftButton, {}, p); }
    void Release(QPoint p) { QTest::mouseRelease(Surface(), Qt::LeftButton, {}, p); }
    void Click(QPoint p) {
        Press(p);
        Release(p);
        Paint();
    }
    // A double-click as the window system delivers it: press, release,
    // double-click, release.
    void DoubleClick(QPoint p) {
        Press(p);
        Release(p);
        QTest::mouseDClick(Surface(), Qt::LeftButton, {}, p);
        Release(p);
        Paint();
    }
    void Drag(QPoint from, QPoint to) {
        Press(from);
        QTest::mouseMove(Surface(), to);
        Paint();
    }
    void RightClick(QPoint p) {
        QTest::mouseClick(Surface(), Qt::RightButton, {}, p);
        Paint();
    }
    // Starts editing element e of matrix m, the caret where (dx, dy) puts it.
    void Edit(int m, int e, int dx = 0, int dy = 0) {
        DoubleClick(At(m, e));
        ASSERT_TRUE(view->IsEditing());
        if (dx != 0 || dy != 0)
            Click(At(m, e, dx, dy));
    }

    // Typed characters, and keys.
    void Type(const char* text) {
        QTest::keyClicks(view.get(), text);
        Paint();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view.get(), key, modifiers);
        Paint();
    }

    std::string Stored(int m, int e) const { return E(m, e).ToText(); }

    CVorlenDoc doc;
    std::unique_ptr<CVorlenView> view;
    // Whether the view's state allows command `id` now.
    bool Enabled(int id) const { return view->Allows(FindCommand(id)->rule); }
    std::vector<std::string> messages;
    // What each box's Copy button gives, in the order of `messages`.
    std::vector<std::string> copies;
    CNumberClipboard clip;

private:
    MessageBoxHandler m_previousHandler;
    CNumberClipboard* m_previousClip = nullptr;
};

} // namespace view_test
