// Send: the document saved to a new file in a private folder and handed to
// the desktop's mail program through xdg-email. When no mail program takes it (xdg-email
// missing or failing, as it does on a desktop without a mail program), the
// user is told, and told how to send the document by hand.
#include "support/ShellTestSupport.h"

#include "app/MailLauncher.h"
#include "res/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <sys/stat.h>

using namespace shell_test;

namespace {

// The desktop's xdg-email stood in for by a shell script (none: there is
// no xdg-email), alone on the program search path while it lives.
class FakeXdgEmail {
public:
    explicit FakeXdgEmail(std::optional<QString> body) : m_path(qgetenv("PATH")) {
        if (body) {
            QFile script(m_dir.filePath("xdg-email"));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_dir.filePath("arguments") +
                          "'\n" + *body + "\n")
                             .toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    ~FakeXdgEmail() { qputenv("PATH", m_path); }
    FakeXdgEmail(const FakeXdgEmail&) = delete;
    FakeXdgEmail& operator=(const FakeXdgEmail&) = delete;

    // The arguments it was run with, one a line; empty when it never ran.
    QString Arguments() const {
        QFile file(m_dir.filePath("arguments"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QByteArray m_path;
    QTemporaryDir m_dir;
};

struct XdgCase {
    friend void PrintTo(const XdgCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::optional<QString> script; // what xdg-email does after noting its arguments
    bool handed;                   // a mail program took the file
};

class XdgEmail : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgEmail, TellsWhetherAMailProgramTookTheFile) {
    const XdgCase& c = GetParam();
    FakeXdgEmail xdg(c.script);
    std::optional<bool> handed;
    int calls = 0;
    LaunchXdgEmail("/tmp/my lesson.vln", [&](bool h) {
        handed = h;
        ++calls;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.has_value(); }, 10000));
    EXPECT_EQ(*handed, c.handed);
    if (c.script) {
        EXPECT_EQ(xdg.Arguments(), "--attach\n/tmp/my lesson.vln\n");
    }
    QTest::qWait(50);
    EXPECT_EQ(calls, 1) << "told once";
}

INSTANTIATE_TEST_SUITE_P(Table, XdgEmail,
                         ::testing::Values(XdgCase{"AMailProgramTookIt", "exit 0", true},
                                           // xdg-email's own status when no mail program is set up.
                                           XdgCase{"NoMailProgramSetUp", "exit 3", false},
                                           XdgCase{"TheMailProgramFailed", "exit 4", false},
                                           XdgCase{"Crashed", "kill -SEGV $$", false},
                                           XdgCase{"NoXdgEmail", std::nullopt, false}),
                         ByName());

// The mail program stood in for: records the files handed to it and
// answers when the test says.
class MailStandIn {
public:
    MailStandIn() {
        m_previous = SetMailLauncher([this](const QString& path, MailDone done) {
            paths << path;
            pending.push_back(std::move(done));
        });
    }
    ~MailStandIn() { SetMailLauncher(std::move(m_previous)); }
    MailStandIn(const MailStandIn&) = delete;
    MailStandIn& operator=(const MailStandIn&) = delete;

    QStringList paths;
    std::vector<MailDone> pending;

private:
    MailLauncher m_previous;
};

class MailFixture : public FrameFixture {
protected:
    MailStandIn mail;
};

class SendMail : public MailFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SendMail, HandsTheDocumentOverAndSaysSoWhenNoMailProgramTookIt) {
    const bool handed = GetParam();
    OpenTape("lesson.vln", {"1 2; 3 4", "5"});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SEND_MAIL));
    ASSERT_EQ(mail.paths.size(), 1);
    EXPECT_TRUE(mail.paths[0].endsWith("/lesson.vln")) << mail.paths[0].toStdString();
    QFile file(mail.paths[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    DocumentData sent =
        DecodeDocument(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    ASSERT_EQ(sent.matrices.size(), 2u);
    EXPECT_EQ(Text(sent.matrices[1]), "5");
    EXPECT_TRUE(messages.shown.empty()) << "nothing said before the mail program answers";

    mail.pending[0](handed);
    if (handed) {
        EXPECT_TRUE(messages.shown.empty());
        return;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, CMainFrame::kNoMailProgramText);
    EXPECT_EQ(messages.shown[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_NE(messages.shown[0].text.find("Save As"), std::string::npos) << "what to do instead";
}

INSTANTIATE_TEST_SUITE_P(Answers, SendMail, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "MailProgramTookIt" : "NoMailProgram";
                         });

// A mail program may answer long after Send, when the window has closed:
// there is nobody left to tell.
using SendMailLate = MailFixture;

TEST_F(SendMailLate, SaysNothingOnceTheWindowHasClosed) {
    OpenTape("lesson.vln", {"1 2; 3 4"});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SEND_MAIL));
    ASSERT_EQ(mail.pending.size(), 1u);
    frame.reset();
    mail.pending[0](false);
    EXPECT_TRUE(messages.shown.empty());
}

// The attachment's folder as another user could prepare it in the shared
// temporary folder, with a link at the document's name to a file of the
// user's own; and a private runtime folder, where the attachment belongs.
class SendMailPrivately : public MailFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        ASSERT_TRUE(shared.isValid() && runtime.isValid());
        ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_tmp = qgetenv("TMPDIR");
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", shared.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QDir(shared.path()).mkpath("vorlen-mail");
        QFile notes(shared.filePath("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("my notes\n");
        notes.close();
        ASSERT_TRUE(
            QFile::link(shared.filePath("notes.txt"), shared.filePath("vorlen-mail/lesson.vln")));
    }
    void TearDown() override {
        qputenv("TMPDIR", m_tmp);
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        MailFixture::TearDown();
    }
    static unsigned Mode(const QString& path) {
        struct stat st {};
        return ::lstat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    QTemporaryDir shared, runtime;

private:
    QByteArray m_tmp, m_runtime;
};

TEST_P(SendMailPrivately, WritesTheAttachmentWhereOnlyTheUserCanReachIt) {
    const bool handed = GetParam();
    OpenTape("lesson.vln", {"1 2; 3 4"});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SEND_MAIL));
    ASSERT_EQ(mail.paths.size(), 1);
    const QFileInfo sent(mail.paths[0]);
    const QString folder = sent.absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("vorlen-send-")) << folder.toStdString();
    EXPECT_EQ(sent.fileName(), "lesson.vln");
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(sent.filePath()), 0600u);

    QFile notes(shared.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "my notes\n") << "written through a planted link";

    // A second send gets a folder of its own.
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SEND_MAIL));
    ASSERT_EQ(mail.paths.size(), 2);
    EXPECT_NE(QFileInfo(mail.paths[1]).absolutePath(), folder);

    // What no mail program took is removed at once; a taken file stays
    // for the mail program to read.
    mail.pending[0](handed);
    EXPECT_EQ(QFileInfo::exists(folder), handed);
}

INSTANTIATE_TEST_SUITE_P(Answers, SendMailPrivately, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "MailProgramTookIt" : "NoMailProgram";
                         });

} // namespace
