// Helpers shared by the shell tests: matrices written as text, a recorder
// for the message boxes, answers for the file dialogs, a temporary folder,
// a main window over a document, and a way to answer a modal window.
#pragma once

#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "model/DocumentFile.h"
#include "model/ElemMatrix.h"
#include "model/VorlenDoc.h"
#include "seams/FileDialog.h"
#include "seams/MessageBox.h"
#include "support/MatrixText.h"
#include "support/MessageRecorder.h"
#include "support/TestTables.h"
#include "ui/view/VorlenView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace shell_test {

// Names the instances of a parameterised test after the `name` of their case.
using test_support::ByName;

// A matrix written row by row: "1 2; 3 -3/4" is 2 x 2.
inline FractionMatrix Values(std::string_view text) {
    return test_support::MatrixFromText(text);
}

// The same as the tape keeps it.
inline ElemMatrix Matrix(std::string_view text) {
    return ElemMatrix(Values(text), Normal, 0);
}

// A matrix as text, in the form Matrix() reads.
inline std::string Text(const ElemMatrix& m) {
    return test_support::TextOf(m);
}

// The tape as a list of texts, oldest first.
inline std::vector<std::string> Tape(const CVorlenDoc& doc) {
    std::vector<std::string> texts;
    for (const ElemMatrix& m : doc.m_matrices)
        texts.push_back(Text(m));
    return texts;
}

// Stands in for the message boxes: records every text and gives the queued
// answers in turn (then the one that changes least).
using test_support::MessageRecorder;

// Stands in for the file dialogs: records each request and gives the queued
// paths in turn (then a cancel).
class FileDialogAnswers {
public:
    struct Asked {
        bool forOpening;
        std::string suggested;
    };
    FileDialogAnswers() {
        m_previous = SetFileDialogHandler(
            [this](bool forOpening, const std::string& suggested) -> std::optional<std::string> {
                asked.push_back({forOpening, suggested});
                if (answers.empty())
                    return std::nullopt;
                std::string answer = answers.front();
                answers.pop_front();
                return answer;
            });
    }
    ~FileDialogAnswers() { SetFileDialogHandler(std::move(m_previous)); }
    FileDialogAnswers(const FileDialogAnswers&) = delete;
    FileDialogAnswers& operator=(const FileDialogAnswers&) = delete;

    std::vector<Asked> asked;
    std::deque<std::string> answers;

private:
    FileDialogHandler m_previous;
};

// The title the window system shows: "[*]" in the window's title becomes
// "*" while the window is marked modified, and goes otherwise.
inline QString ShownTitle(QWidget& window) {
    (void)window.winId();
    return window.windowHandle()->title();
}

// A fresh folder for the files of one test.
class TempDir {
public:
    QString File(const QString& name) const { return m_dir.filePath(name); }
    bool IsValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// Writes a document file holding these matrices (and no memories).
inline void WriteTapeFile(const QString& path, const std::vector<std::string>& tape) {
    DocumentData data;
    for (const std::string& text : tape)
        data.matrices.push_back(Matrix(text));
    const std::string bytes = EncodeDocument(data);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The menu reached by these titles from the menu bar ("&Other Operations",
// "&Store Matrix"), or null.
inline QMenu* MenuAt(CMainFrame& frame, const std::vector<std::string>& path) {
    QList<QAction*> actions = frame.menuBar()->actions();
    QMenu* menu = nullptr;
    for (const std::string& title : path) {
        menu = nullptr;
        for (QAction* action : actions)
            if (action->text().toStdString() == title && action->menu())
                menu = action->menu();
        if (!menu)
            return nullptr;
        actions = menu->actions();
    }
    return menu;
}

// Calls `answer` with the next modal window once it is up (a QDialog::exec
// or QMessageBox::exec that the test cannot return from by itself). The
// window must be closed by `answer`; a window that never comes is reported.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, int triesLeft = 200) {
    QTimer::singleShot(0, qApp, [answer = std::move(answer), triesLeft]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
            return;
        }
        if (triesLeft == 0) {
            ADD_FAILURE() << "no modal window came up";
            return;
        }
        AnswerNextModal(std::move(answer), triesLeft - 1);
    });
}

// The settings given for every user of the machine, as a teacher sets
// them for a lab (here in the test run's own folder).
inline QSettings SystemSettings() {
    return QSettings(QSettings::SystemScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

// A main window over a document, with the view's initial update made, the
// splash kept away, no settings remembered from another test, and message boxes and file dialogs
// answered by the test.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CSplashWnd::EnableSplash(false);
        QSettings().remove("Recent File List");
        QSettings().remove("Steps");
        QSettings().remove("Practice");
        QSettings().remove("View");
        SystemSettings().remove("Practice");
        ASSERT_TRUE(dir.IsValid());
        frame = std::make_unique<CMainFrame>(doc);
        frame->GetView()->OnInitialUpdate();
    }
    void TearDown() override { frame.reset(); }

    void ShowFrame() {
        frame->resize(800, 600);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // What happens at the next repaint of the tape.
    void PaintView() { frame->GetView()->viewport()->grab(); }
    // Writes a file with these matrices and opens it, then repaints.
    void OpenTape(const QString& name, const std::vector<std::string>& tape) {
        WriteTapeFile(dir.File(name), tape);
        ASSERT_TRUE(frame->OpenDocumentFile(dir.File(name)));
        PaintView();
    }

    MessageRecorder messages;
    FileDialogAnswers fileDialog;
    TempDir dir;
    CVorlenDoc doc;
    std::unique_ptr<CMainFrame> frame;
};

// A remembered on/off setting of a checkable item (Avoid Fractions,
// Practice, High Contrast): what the last run left, how often the item is clicked, and
// what the setting is afterwards.
struct ToggleCase {
    friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::optional<bool> stored; // what the last run left; none: nothing
    int toggles;                // clicks on the item
    bool on;                    // the setting afterwards
};

} // namespace shell_test
